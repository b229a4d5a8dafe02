#include "FuzzTargets.h"

#include "FuzzReassembly.h"

namespace fuzz {

const std::vector<FuzzTarget>& allTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"reassembly", &fuzzReassembly},
    };
    return targets;
}

}  // namespace fuzz
