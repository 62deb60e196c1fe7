// Classic mode: the table exactly as the rules lay it out, without the desktop's extra cues
// (turn marker, desk highlight, sliding plays, refusal reasons, settlement banner, focus ring
// and hover). On by `--classic` in a host, or by ZARN_CLASSIC=1 in the environment.
#ifndef ZARN_CLASSIC_MODE_H
#define ZARN_CLASSIC_MODE_H

// True when the extra cues are off. The first call reads ZARN_CLASSIC ("1" turns it on) unless
// SetClassicMode was called before.
bool IsClassicMode();

// Hosts call this for `--classic`; tests use it to switch between the two tables.
void SetClassicMode(bool classic);

#endif
