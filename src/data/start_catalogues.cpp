#include "data/start_catalogues.h"

#include "data/city_table.h"
#include "data/json_asset.h"
#include "data/sahih_hadith_data.h"

#include <QDebug>
#include <QThreadPool>

#include <exception>

namespace qalbenta {

void readStartCataloguesAside() {
    QThreadPool::globalInstance()->start([] {
        try {
            // In the order the start reads them.
            (void)jsonAsset(QStringLiteral(":/catalogue/zikir.json"));
            (void)IslamicCities::cities();
            (void)jsonAsset(QStringLiteral(":/catalogue/umm_al_qura.json"));
            (void)jsonAsset(QStringLiteral(":/catalogue/hijri_months.json"));
            (void)SahihHadithData::all();
        } catch (const std::exception &e) {
            // The reader that needs the catalogue meets the same fault.
            qWarning().noquote() << "Reading the catalogues aside:" << e.what();
        }
    });
}

} // namespace qalbenta
