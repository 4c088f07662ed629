#pragma once

// Driver commands for a fight that never ends: nine heroes and three skilled weapons repeat one stage.
constexpr const char* FullFight = R"(
    signin
    set sel 0 190
    set sel 1 183
    set sel 1309 1
    set buf 11 1100
    set buf 12 100000
    set buf 21 550
    set sel 212 1
    set sel 213 2
    set sel 214 3
    set sel 348 1
    set sel 349 2
    set sel 350 3
    set sel 1137 1
    set sel 1138 2
    set sel 1139 3
    set sel 279 20
    set sel 280 52
    set sel 281 84
    call StageWindow::ClickOutBtn
    until state LOADING
    until state PLAYING
)";
