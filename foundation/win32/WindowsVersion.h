#pragma once

bool IsWindows8OrLater();
bool IsWindows7Exactly();
