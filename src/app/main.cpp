/*
 * Hands the command line to runCommand, whose result becomes the exit status.
 */
#include "app/Command.h"

int main(int argc, char** argv) { return ly::runCommand(argc, argv); }
