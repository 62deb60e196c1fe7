// zarn_headless: plays the game on the offscreen backend; see HeadlessRunner.h.
#include "HeadlessRunner.h"

#include <exception>
#include <iostream>

int main(int argc, char **argv)
{
    try {
        return zarn_headless::RunMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::exception &e) {
        std::cerr << "zarn_headless: the game cannot go on: " << e.what() << "\n";
    }
    return zarn_headless::kExitCannotGoOn;
}
