// zarn_headless: plays the game on the offscreen backend; see HeadlessRunner.h.
#include "HeadlessRunner.h"

#include <iostream>

int main(int argc, char **argv)
{
    return zarn_headless::RunMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
