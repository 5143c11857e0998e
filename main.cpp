#include <cstdio>
#include <exception>

#include "platform/Runtime.h"

int main(int, char**) {
    try {
        platform::Runtime runtime({});
        runtime.StepFrames(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spider: %s\n", e.what());
        return 1;
    }
    return 0;
}
