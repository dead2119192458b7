// drimo_labtask: builds a lab task's context file from its assembly source.
//
//   drimo_labtask SOURCE.asm OUT.qvz
//
// Exit status 0 when written; 1 otherwise, with the reason on the error stream.
#include <iostream>

#include "core/app/lab_task_build.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: drimo_labtask SOURCE.asm OUT.qvz\n";
        return 1;
    }
    const std::string error = drimo::Lab_BuildTaskFile(argv[1], argv[2]);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}
