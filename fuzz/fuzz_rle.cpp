// Feeds arbitrary records to the run-length codec: validation must never crash or overflow,
// decoding must stay within its limit, and every record the validator accepts must decode to
// exactly its length and survive re-encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/statefiles/run_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drimo;
    if (size == 0) return 0;
    struct Kind {
        std::string_view name;
        std::size_t length;
    };
    // Short lengths besides the real ones let the fuzzer find valid records easily.
    static const Kind kinds[] = {{kRleKindCpu, kRleLengthCpu},
                                 {kRleKindDma, kRleLengthDma},
                                 {kRleKindPer, kRleLengthPer},
                                 {kRleKindMem, kRleLengthMem},
                                 {kRleKindCpu, 7},
                                 {kRleKindMem, 12}};
    const Kind& kind = kinds[data[0] % (sizeof kinds / sizeof kinds[0])];
    std::string_view record(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string raw = Rle_Decode(record, kind.length);
    if (raw.size() > kind.length + 1) std::abort();

    if (Rle_Validate(record, kind.length, kind.name) != RleFault::None) return 0;
    std::string text = Rle_Decode(record, kind.length);
    if (text.size() != kind.length) std::abort();
    std::string again = Rle_Encode(text, text.size());
    if (Rle_Validate(again, kind.length, kind.name) != RleFault::None) std::abort();
    if (Rle_Decode(again, kind.length) != text) std::abort();
    if (Rle_Encode(Rle_Decode(again, kind.length), kind.length) != again) std::abort();
    return 0;
}
