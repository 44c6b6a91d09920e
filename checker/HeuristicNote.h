// What every report says about the script scan, so that no reader takes its
// silence for proof.
#pragma once

extern const char kHeuristicNote[];
