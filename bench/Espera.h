#pragma once

#include <functional>

// Runs the event loop until the condition holds or the time is up, checking
// it at least every 20 ms; answers the condition's last value.
namespace bench {

bool esperaAte(const std::function<bool()>& condicao, int timeoutMs);
inline void pausa(int ms) {
    esperaAte([] { return false; }, ms);
}

}  // namespace bench
