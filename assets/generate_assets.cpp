// tessarune_assetgen OUTPUT_FOLDER: draws the game's pictures and synthesises its sounds into OUTPUT_FOLDER
// ("<Name>.png", "<Name>@2x.png", "<Name>@3x.png", "<Name>.wav"). The build runs it on Qt's offscreen
// platform.
#include "assets/pictures.h"
#include "assets/sounds.h"
#include "assets/wav_file.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

QString fileName(std::string_view name, int scale, const char* extension) {
    QString file = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (scale > 1) file += QStringLiteral("@%1x").arg(scale);
    return file + QLatin1String(extension);
}

bool writePng(const QString& path, const QImage& image) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces `path` only on commit. The && chain stops
    // at the first failing step, so a failed open or encode never commits.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

bool fail(const QString& what) {
    std::fprintf(stderr, "tessarune_assetgen: cannot write %s\n", qPrintable(what));
    return false;
}

bool generate(const QDir& folder) {
    bool ok = true;
    for (const assets::PictureRecipe& picture : assets::kPictures) {
        for (int scale = 1; scale <= 3; ++scale) {
            const QString path = folder.filePath(fileName(picture.name, scale, ".png"));
            // A failure is reported and remembered, but the loops go on, so one run lists every
            // file it could not write.
            if (!writePng(path, picture.draw(scale))) ok = fail(path);
        }
    }
    for (const assets::SoundRecipe& sound : assets::kSounds) {
        const QString path = folder.filePath(fileName(sound.name, 1, ".wav"));
        if (!assets::writeWav(path, assets::toPcm16(sound.make()), assets::kSampleRate)) ok = fail(path);
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tessarune_assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // mkpath(".") creates the folder and any missing parents, and also succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        fail(folder.path());
        return 1;
    }
    // Exit status 0 when every file was written, 1 when any write failed, and 2 (above) for a
    // wrong argument count.
    return generate(folder) ? 0 : 1;
}
