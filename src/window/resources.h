#pragma once

// Registers the built-in images (":/pic/...") of the static library; safe to call again.
void ensure_resources();
