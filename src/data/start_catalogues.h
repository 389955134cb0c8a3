#pragma once

namespace qalbenta {

// Parses, on a worker, the catalogues that the first frame shows (the dhikr,
// the cities, the Hijri tables and the hadith), while the start does other
// work; whatever asks for one of them later finds it ready, or waits only for
// the rest of its parse.
void readStartCataloguesAside();

} // namespace qalbenta
