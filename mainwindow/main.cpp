/*
 * Hands the command line to Application; Run's result becomes the exit status.
 */
#include "mainwindow/Application.h"

int main(int argc, char** argv) {
    return pebblecast::Application().Run(argc, argv);
}
