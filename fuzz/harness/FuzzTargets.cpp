/*
 * Ties each target's name to the function that runs it, in one table that callers walk through; a
 * target with no row here is not reached that way.
 */
#include "FuzzTargets.h"

#include "FuzzCampos.h"
#include "FuzzCortesEnlace.h"
#include "FuzzListaImei.h"
#include "FuzzProtocoloAntigo.h"
#include "FuzzProtocoloNovo.h"
#include "FuzzReassembly.h"
#include "FuzzRelay.h"
#include "FuzzRespostasPainel.h"
#include "FuzzSoftware.h"

namespace fuzz {

const std::vector<FuzzTarget>& allTargets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FuzzTarget> targets = {
        {"reassembly", &fuzzReassembly},
        {"protocoloantigo", &fuzzProtocoloAntigo},
        {"protocolonovo", &fuzzProtocoloNovo},
        {"software", &fuzzSoftware},
        {"relay", &fuzzRelay},
        {"respostaspainel", &fuzzRespostasPainel},
        {"cortesenlace", &fuzzCortesEnlace},
        {"campos", &fuzzCampos},
        {"listaimei", &fuzzListaImei},
    };
    return targets;
}

}  // namespace fuzz
