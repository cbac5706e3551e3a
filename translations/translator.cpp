// Loads the .qm files built into the library (":/i18n") and Qt's from its translations folder.
#include "translations/translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quv {

namespace {

bool install(const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool InstallTranslations(const QLocale& locale)
{
    // English is the source language: a translation for it would only repeat the texts.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return install(locale, QStringLiteral("quvlogo"), QStringLiteral(":/i18n"));
}

} // namespace quv
