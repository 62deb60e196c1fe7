"""assets/manifest.txt: every image and sound the game can ask for, one per line."""


def write(path, names):
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(n + "\n" for n in sorted(set(names))))
