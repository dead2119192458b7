#pragma once
// How the shell opens the signal-recording windows. The recording switch has one owner, the
// simulation (Simulation::StatisticsSetting); the shell's menus read it there.
