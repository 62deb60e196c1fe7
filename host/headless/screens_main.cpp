// zarn_screens: saves every screen of the game, drawn offscreen; see ScreenTour.h.
#include "ScreenTour.h"

#include <iostream>

int main(int argc, char **argv)
{
    return zarn_headless::TourMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
