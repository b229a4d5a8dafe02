/*
 * Raises and reports the process's open-file limit through getrlimit and setrlimit.
 */
#include "platform/LimiteDeArquivos.h"

#include <sys/resource.h>

namespace platform {

void ElevaLimiteDeArquivos() {
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limite);
    }
}

long LimiteDeArquivos() {
    rlimit limite{};
    // No limit, or one that cannot be read, counts as 1048576, so callers get a usable positive
    // number.
    if (getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return 1L << 20;
    return static_cast<long>(limite.rlim_cur);
}

}  // namespace platform
