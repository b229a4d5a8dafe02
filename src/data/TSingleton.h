#pragma once

#include <stdexcept>

namespace dados {

// The program-wide objects of the data layer are reached only through
// getInstance() and released with FreeInstance(); a later getInstance()
// creates a fresh one. Constructing one directly is refused with this error.
class EAcessoDireto : public std::runtime_error {
public:
    EAcessoDireto() : std::runtime_error("Acesse esta classe através do método GetInstance") {}
};

// Base of a singleton T. T declares a public default constructor that throws
// EAcessoDireto, and a constructor taking PrivateCreate that getInstance uses.
template <class T>
class TSingleton {
public:
    static T& getInstance() {
        if (!s_instance) s_instance = new T(PrivateCreate{});
        return *s_instance;
    }
    static bool hasInstance() { return s_instance != nullptr; }
    static void FreeInstance() {
        delete s_instance;
        s_instance = nullptr;
    }

    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

protected:
    struct PrivateCreate {};
    TSingleton() = default;
    ~TSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};

}  // namespace dados
