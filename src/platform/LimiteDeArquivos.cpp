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

}  // namespace platform
