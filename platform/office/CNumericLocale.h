#pragma once

#include <locale.h>

// The process's locale with the numeric part of C ('.' as the decimal
// point). Use() makes the calling thread format and read numbers with it
// until the returned guard ends, then gives the thread back the locale it
// had. Only that thread changes: the process-wide locale, which the
// application takes from the environment (',' under pt_BR), stays as it is
// for the host and every other thread.
//
// C libraries that write numbers through printf (libxlsxwriter) are called
// while such a guard lives. Making the locale costs more than switching to
// it, so an owner makes it once and switches for every call.
class CNumericLocale
{
public:
    class [[nodiscard]] Guard
    {
    public:
        explicit Guard(locale_t use) : m_previous(uselocale(use)) {}
        ~Guard() { uselocale(m_previous); }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        locale_t m_previous;
    };

    CNumericLocale(); // throws an Exception when the locale cannot be made
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

    Guard Use() const { return Guard(m_locale); }

private:
    locale_t m_locale = locale_t(0);
};
