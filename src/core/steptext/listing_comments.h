/*
 * Comment lines in Serbian without diacritics, shared by the hardwired listing and the vertical
 * microprogram listing so that the same work reads alike in both. Each is an inline constexpr view
 * of a string literal, with one definition however many files include it and storage that lasts
 * for the whole program.
 */
#pragma once
// Comment lines that the hardwired listing and the vertical microprogram listing share.
#include <string_view>

namespace drimo::listing_comments {

inline constexpr std::string_view kBackToFetch =
    "* povratak na pocetak mikroprograma i citanje sledece instrukcije";
inline constexpr std::string_view kInterruptCheck =
    "* uslovni skok na sekvencu za obradu prekida, ako je stigao zahtev za prekidom";
inline constexpr std::string_view kSetFlags = "* postavljanje indikatora N, Z, C i V u PSW";
inline constexpr std::string_view kMemoryRead = "* citanje iz memorije";
inline constexpr std::string_view kMemoryWrite = "* upis u memoriju";
inline constexpr std::string_view kMdrToPc = "* MDR u PC";
// The adjacent literals join at compile time into a single line with no break in it. Its words
// Visestruki, nacin, Skace and tekucoj are in the diacritic word table.
inline constexpr std::string_view kAddressingBranch =
    "* Visestruki uslovni skok na sekvencu za zadati nacin adresiranja za izvorisni operand"
    " u tekucoj instrukciji procesora. Skace se na osnovu toga koji od signala dekodovanih"
    " nacina adresiranja regind, ..., nepsrd ima aktivnu vrednost";
inline constexpr std::string_view kAddressToMar = "* adresa u MAR";
inline constexpr std::string_view kIncrementedXToSp = "* inkrementirani X u SP";
inline constexpr std::string_view kPopToPc = "* pocetak citanja sa steka i upis u PC";
inline constexpr std::string_view kVectorEntryToX = "* broj ulaza u IV tabelu u X";
inline constexpr std::string_view kEntryToY = "* broj ulaza u Y";

}  // namespace drimo::listing_comments
