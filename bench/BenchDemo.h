#pragma once

// The demo database a benchmark measures: built in DIR with the number of
// boxes asked for when DIR holds none yet (kept for the next runs).

#include "server/Storage.h"
#include "server/demo/SuiteDatabase.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

namespace bench {

inline void EnsureDemo(const QString &dir, qint64 boxes, const QString &password)
{
    if (orvex::server::isDatabase(dir))
        return;
    QElapsedTimer t;
    t.start();
    orvex::demo::DemoOptions options;
    options.boxes = boxes;
    orvex::demo::SuiteDatabase::createDemo(dir, password, options);
    std::printf("demo database with %lld boxes built in %.1f s\n", boxes, double(t.elapsed()) / 1000.0);
}

} // namespace bench
