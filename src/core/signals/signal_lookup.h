#pragma once
// The level of a named signal at this moment: 0 inactive, 1 active, 2 high impedance. Names
// are resolved once into a reader, so the recorder does no name search on every tick.

#include <functional>
#include <string_view>

namespace drimo {

struct Machine;
class Simulator;

// Reads one resolved signal; an unknown name or module gives a reader that always reads 0.
class SignalReader {
  public:
    using Fn = std::function<int(const Machine&, const Simulator&)>;
    SignalReader() = default;
    explicit SignalReader(Fn fn) : fn_(std::move(fn)) {}
    int operator()(const Machine& m, const Simulator& sim) const { return fn_ ? fn_(m, sim) : 0; }
    bool known() const { return static_cast<bool>(fn_); }

  private:
    Fn fn_;
};

// The reader of `name` (exact, case-sensitive; a marked name matches nothing) in `module`.
SignalReader Sig_ResolveSignal(std::string_view name, int module);

// Sig_ResolveSignal and one read.
int Sig_ValueByName(std::string_view name, int module, const Machine& m, const Simulator& sim);

}  // namespace drimo
