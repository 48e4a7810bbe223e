#include "linux/libraries/SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include "linux/process/QuietStderr.h"

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // Never unloaded, not even by the destructor at exit: SDL may hold the same
    // library open and have handed it our error handlers.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        failure_ = why != nullptr ? why : "not found";
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

void* SharedLibrary::required(const char* name) const {
    void* address = symbol(name);
    if (address == nullptr) {
        const std::string line =
            std::string("kryndal: the game needs ") + soname_ +
            (handle_ == nullptr ? ", which is not installed (" + failure_ + ")"
                                : ", but this one has no " + std::string(name)) +
            "\n";
        [[maybe_unused]] const ssize_t written =
            write(QuietStderr::real_stderr(), line.data(), line.size());
        _exit(1);
    }
    return address;
}
