/*
 * Checks that SubstituteFontName maps the Japanese MS face names to IPA families and leaves every
 * other name as it is. The MS names may come in full-width or half-width letters, with or without
 * a blank, or in English, and a leading "@" is dropped and sets the vertical flag. It also checks
 * that PrinterFontList, once refreshed under a Qt GUI application, holds the font database's
 * families and each substituted MS name exactly once.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <set>

#include "platform/Cp932.h"
#include "platform/FontSubstitution.h"
#include "platform/PrinterFonts.h"

namespace {

// Each case gives the input name, the expected CP932 family, and the vertical and msFace flags the
// substitution must report.
TEST(SubstituteFontName, MsFacesBecomeIpaFamilies) {
    struct Case {
        std::string name;
        const char* family;
        bool vertical;
        bool msFace;
    };
    // A name that only starts like an MS face, such as "ＭＳ 明朝体", passes through unchanged with
    // msFace false, so the whole name must match; the empty name gives an empty family.
    const std::vector<Case> cases = {
        {"ＭＳ 明朝", "IPAMincho", false, true},
        {"ＭＳ明朝", "IPAMincho", false, true},
        {"MS明朝", "IPAMincho", false, true},
        {"ＭＳ　明朝", "IPAMincho", false, true},
        {"ms 明朝", "IPAMincho", false, true},
        {"ＭＳ Ｐ明朝", "IPAPMincho", false, true},
        {"MSP明朝", "IPAPMincho", false, true},
        {"ＭＳ ゴシック", "IPAGothic", false, true},
        {"MSゴシック", "IPAGothic", false, true},
        {"MSｺﾞｼｯｸ", "IPAGothic", false, true},
        {"ＭＳ Ｐゴシック", "IPAPGothic", false, true},
        {"MSPｺﾞｼｯｸ", "IPAPGothic", false, true},
        {"@ＭＳ 明朝", "IPAMincho", true, true},
        {"@MSP明朝", "IPAPMincho", true, true},
        {"@MSPｺﾞｼｯｸ", "IPAPGothic", true, true},
        {"MS Gothic", "IPAGothic", false, true},
        {"MS PMincho", "IPAPMincho", false, true},
        {"Arial", "Arial", false, false},
        {"@Arial", "Arial", true, false},
        {"IPAGothic", "IPAGothic", false, false},
        {"ＭＳ 明朝体", "ＭＳ 明朝体", false, false},
        {"", "", false, false},
        {"MS\x82", "MS\x82", false, false},  // a lead byte at the end
    };
    for (const Case& c : cases) {
        // The trace names the failing input, since every case shares the same three checks.
        SCOPED_TRACE(c.name);
        const platform::FontSubstitution s = platform::SubstituteFontName(c.name);
        EXPECT_EQ(s.familyCp932, c.family);
        EXPECT_EQ(s.vertical, c.vertical);
        EXPECT_EQ(s.msFace, c.msFace);
    }
    // The overload taking text converted by FromCp932 gives the family as a QString in family
    // rather than familyCp932.
    const platform::FontSubstitution q = platform::SubstituteFontName(platform::FromCp932("ＭＳ Ｐゴシック"));
    EXPECT_EQ(q.family, QStringLiteral("IPAPGothic"));
    EXPECT_TRUE(q.msFace);
    // The ascent and descent fractions used for MS faces together fill exactly one em.
    EXPECT_DOUBLE_EQ(platform::kMsFaceAscentEm + platform::kMsFaceDescentEm, 1.0);
}

TEST(PrinterFontList, FontDatabaseFamiliesAndTheMsFacesOnce) {
    // These are static because the application object keeps using argc and argv after
    // construction.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    // One GUI application serves the whole process; it is reused if another test made it first,
    // and the offscreen platform lets it start without a display.
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The object is never deleted, so it stays available to later tests.
        new QGuiApplication(argc, argv);
    }
    // The list must be refreshed before it is read.
    platform::RefreshPrinterFontList();
    const std::vector<std::string>& list = platform::PrinterFontList();
    const std::set<std::string> unique(list.begin(), list.end());
    // Equal sizes of the set and the list mean no name is listed twice.
    EXPECT_EQ(unique.size(), list.size());
    for (const std::string& ms : platform::SubstitutedMsFaceNames()) EXPECT_TRUE(unique.count(ms)) << ms;
    EXPECT_EQ(platform::SubstitutedMsFaceNames().size(), 8u);
    EXPECT_GT(list.size(), platform::SubstitutedMsFaceNames().size());  // the database has families too
}

}  // namespace
