#include "server/OrvexDriver.h"

#include <QSqlDriverPlugin>

// The QORVEX driver as a Qt SQL driver plugin: any Qt program that finds it
// in its plugin path opens a database with QSqlDatabase::addDatabase("QORVEX").
class OrvexDriverPlugin : public QSqlDriverPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QSqlDriverFactoryInterface_iid FILE "qorvex.json")

public:
    QSqlDriver *create(const QString &name) override
    {
        if (name == QLatin1String("QORVEX"))
            return new orvex::server::OrvexDriver();
        return nullptr;
    }
};

#include "OrvexDriverPlugin.moc"
