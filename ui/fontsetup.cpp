#include "fontsetup.h"

#include <QFont>
#include <QStringList>

#ifdef LIRVO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <string>
#endif

namespace lirvo::ui {

namespace {

constexpr const char *kSubstitutes[] = {"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};

#ifdef LIRVO_HAVE_FONTCONFIG
// Teaches fontconfig, for this process only, that the window face is an
// alias of its substitutes. Qt then finds the stand-in in fontconfig's own
// answer for the missing face, instead of also building fallback lists for
// a substitution list of its own for every style of the window font.
bool AliasWindowFaceInFontconfig()
{
    std::string rules = "<?xml version=\"1.0\"?><fontconfig><alias binding=\"same\"><family>";
    rules += kWindowFace;
    rules += "</family><prefer>";
    for (const char *face : kSubstitutes) {
        rules += "<family>";
        rules += face;
        rules += "</family>";
    }
    rules += "</prefer></alias></fontconfig>";
    FcConfig *config = FcConfigGetCurrent();
    return config &&
           FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.c_str()), FcFalse) == FcTrue;
}
#endif

} // namespace

void PrepareFontConfiguration()
{
#ifdef LIRVO_HAVE_FONTCONFIG
    FcInit();
#endif
}

void SubstituteWindowFace()
{
#ifdef LIRVO_HAVE_FONTCONFIG
    if (AliasWindowFaceInFontconfig())
        return;
#endif
    QStringList substitutes;
    for (const char *face : kSubstitutes)
        substitutes << QString::fromLatin1(face);
    QFont::insertSubstitutions(QString::fromLatin1(kWindowFace), substitutes);
}

} // namespace lirvo::ui
