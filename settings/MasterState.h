#pragma once

// The start-up step that sets Control.MasterState once per machine. The module calls the two one after the other, on
// the thread that initialises it. They throw only when memory runs out.

// Finds the path of the product's own key below HKEY_LOCAL_MACHINE, which holds the marker.
void BuildProductRegistryPath();

// Sets the master state and then the marker, unless the marker is set or the product's key is missing. After any
// failure the marker stays unset, so that the next start tries again.
void ResetMasterStateOnce();
