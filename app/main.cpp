// quorin: the coworking member client. See Program.h for what it does with its flags.

#include <iostream>

#include "Program.h"

int main(int argc, char** argv) {
    return Program::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
