// The rules shown in the help panel, one row per language (0 English, 1 traditional Chinese,
// 2 simplified Chinese); paragraphs are separated by one line feed.
#ifndef ZARN_HELP_TEXT_H
#define ZARN_HELP_TEXT_H

// Introduction, card types and the basic rules of play.
extern const char helpText[3][1500];
// Comparison rules, scoring and the game modes.
extern const char helpText1[3][2000];

#endif
