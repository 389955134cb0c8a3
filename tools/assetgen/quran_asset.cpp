#include "quran_asset.h"
