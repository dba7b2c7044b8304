#include "platform/office/CNumericLocale.h"

#include "platform/core/Exception.h"

CNumericLocale::CNumericLocale()
{
    // A copy of the process's locale keeps its other parts (character
    // classes, messages), so text is handled as before.
    const locale_t base = duplocale(LC_GLOBAL_LOCALE);
    if (base != locale_t(0)) {
        m_locale = newlocale(LC_NUMERIC_MASK, "C", base);
        if (m_locale == locale_t(0))
            freelocale(base); // on failure the base is still ours
    }
    if (m_locale == locale_t(0))
        throw Exception(QStringLiteral("Não foi possível preparar o formato numérico da planilha."));
}

CNumericLocale::~CNumericLocale()
{
    freelocale(m_locale);
}
