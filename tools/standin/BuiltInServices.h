#pragma once

#include "standin/StandInServices.h"

namespace tools {

/// Each of these keeps its state in memory, for as long as the server runs.

/// Accepts statistics, subscriptions and the install reports of both destinations.
void addGameData(StandInServices& services);
/// Keeps each device's table as it was last sent.
void addServerSettings(StandInServices& services);
/// Keeps an account for each device, with the one currency "coins".
void addCoins(StandInServices& services);

}  // namespace tools
