#pragma once

struct SummonListTable;

// Opens the window that lists the chances of the banner's kind.
void OpenDropPerWindow(const SummonListTable& banner);
