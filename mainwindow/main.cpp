#include "CTablionApp.h"

int main(int argc, char** argv) {
    return CTablionApp().Run(argc, argv);
}
