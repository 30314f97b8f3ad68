// zidadoz: the headless player's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/Player.h"

int main(int argc, char** argv) {
    return zd::app::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
