#pragma once
// Reading module files into the staging copy and writing them from the live state. Each
// routine reads or writes its file completely before it returns; a file that fails changes
// neither the staging copy nor the machine. Writers write a temporary file beside the target
// and rename it, so a failure keeps the old file.
#include <string>

#include "core/model/word_access.h"
#include "core/regedit/staging.h"
#include "core/statefiles/file_report.h"

namespace drimo {

inline constexpr const char* kOpenCpuRefused = "Datoteka sadržaja Procesora modula nije ispravna !";
inline constexpr const char* kOpenDmaRefused =
    "Datoteka sadržaja DMA/Periferija modula nije ispravna !";
inline constexpr const char* kOpenPerRefused =
    "Datoteka sadržaja Kontroler/Periferija modula nije ispravna !";
inline constexpr const char* kOpenMemRefused = "Datoteka sadržaja memorije nije ispravna !";

// Readers. An empty path gives 0 with nothing done and nothing to show.
StateFileReport OpenCPU(const std::string& path, StagingSets& staging);
StateFileReport OpenDMA(const std::string& path, StagingSets& staging);
// group 1 fills KP1.1..KP1.4, any other value KP2.1..KP2.4 (KpFileGroup).
StateFileReport OpenPER(const std::string& path, int group, StagingSets& staging);
// Into MemoryBackup, only once all 128 lines have been read and accepted. A refused line sets
// MemoryBackup back to MemoryRows; a file error leaves it as it was.
StateFileReport OpenMem(const std::string& path, MemoryImages& memory);

// Writers. Each applies first (the apply stays done whatever happens to the file); an empty
// path does nothing. result is 1 when the file was written.
StateFileReport SaveCPU(const std::string& path, StateSet& s);
// The caller has stored the boxes of the unit shown in Show/Change into the staging copy.
StateFileReport SaveDMA(const std::string& path, StateSet& s);
// Applies all eight controller units, writes the group shown (1: KP1.x, other: KP2.x).
StateFileReport SavePer(const std::string& path, int groupShown, StateSet& s);
StateFileReport SaveMem(const std::string& path, const MemoryImages& memory);

}  // namespace drimo
