#pragma once

// Empties the gallery's music play list.
void PlayListClear();
