#pragma once

namespace platform {

// A process that holds thousands of connections at once takes every file
// descriptor the system allows it: the soft open-file limit is raised to the
// hard one. A failure leaves the limit as it was.
void ElevaLimiteDeArquivos();

// The number of files this process may have open (the soft limit).
long LimiteDeArquivos();

}  // namespace platform
