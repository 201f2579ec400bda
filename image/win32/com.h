#pragma once
// What the Windows Imaging Component's users here share: interfaces released
// when they go out of scope, and failures told with their HRESULT.

#include <windows.h>

#include <cstdio>
#include <string>

namespace image {

template <class Interface>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p_) p_->Release();
    }
    Interface** operator&() { return &p_; }
    Interface* operator->() const { return p_; }
    Interface* get() const { return p_; }

private:
    Interface* p_ = nullptr;
};

inline bool FailWith(std::string& whyNot, const char* what, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    whyNot = std::string(what) + " (the Windows Imaging Component says " + code + ")";
    return false;
}

// A thread that has COM already keeps it; one that does not has it for the call.
template <class Call>
bool WithCom(Call&& call) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool done = call();
    if (SUCCEEDED(com)) CoUninitialize();
    return done;
}

}  // namespace image
