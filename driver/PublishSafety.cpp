/*
 * Decides from path text and from what is on disk whether a publish may write, and undoes a
 * publish that does not finish. The checks compare paths as text first and look at the folders
 * step by step afterwards. MissingFolders has to run before any folder is made, because its answer
 * is the list StagedPublish removes again. That object passes the staging on to free functions and
 * itself holds only that list and whether Commit has run.
 */
#include "driver/PublishSafety.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

bool IsBelow(const QString& path, const QString& folder)
{
    // The added slash keeps "/out2/a" from counting as below "/out"; a folder is not below itself
    // either.
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

void CheckNoFolderLinks(const std::set<QString>& paths, const QString& outDir, const QString& root)
{
    std::set<QString> looked;
    for (const QString& path : paths) {
        // The output folder is tried first, so for a path below both only the steps after outDir
        // are looked at. A path below neither is passed over.
        const QString base = IsBelow(path, outDir) ? outDir : IsBelow(path, root) ? root : QString();
        if (base.isEmpty())
            continue;
        const QStringList steps = QDir(base).relativeFilePath(path).split(u'/');
        QString at = base;
        // The last step is the file itself and is left out: for "a/b.html" only "a" is looked at.
        for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
            at += u'/' + steps[i];
            if (!looked.insert(at).second)
                continue;
            const QFileInfo info(at);
            if (info.isSymLink())
                throw DriverError(at.toStdString() + ": is a link; publishing writes nothing through a link inside "
                                                     "the output folder (here " + path.toStdString() +
                                  "); make it a real folder or publish elsewhere; nothing was published");
            // This comes after the link test because exists() follows links and is false for a
            // dangling one. Below an absent folder there is nothing more to look at.
            if (!info.exists())
                break;
        }
    }
}

bool HasLinkOnTheWay(const QString& folder, const QString& base)
{
    // With the slash added, base counts as on its own way; its relative path "." is then skipped
    // and the answer is false.
    if (!IsBelow(folder + u'/', base))
        return true;
    QString at = base;
    for (const QString& step : QDir(base).relativeFilePath(folder).split(u'/', Qt::SkipEmptyParts)) {
        if (step == u".")
            continue;
        at += u'/' + step;
        const QFileInfo info(at);
        if (info.isSymLink() || !info.isDir())
            return true;
    }
    return false;
}

std::vector<QString> MissingFolders(const std::set<QString>& paths)
{
    std::set<QString> missing;
    for (const QString& path : paths) {
        // Climbs from the file's folder until something exists. A folder already in the set ends
        // the climb too, since its parents were walked when it was added.
        for (QString folder = QFileInfo(path).path(); folder.size() > 1 && !missing.count(folder);
             folder = QFileInfo(folder).path()) {
            const QFileInfo info(folder);
            if (info.exists() || info.isSymLink())
                break;
            missing.insert(folder);
        }
    }
    std::vector<QString> deepestFirst(missing.rbegin(), missing.rend());
    // A child has more slashes than its parent, so "/o/a/b" (3) comes before "/o/a" (2) and each
    // folder can be empty when its turn comes.
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
    return deepestFirst;
}

std::string WriteFailure(const QString& target, const std::string& reason)
{
    const QString folder = QFileInfo(target).path();
    if (!QFileInfo(folder).isDir())
        return DisplayPath(target) + ": the folder " + DisplayPath(folder) + " could not be made (" + reason + ")";
    return DisplayPath(target) + ": cannot write: " + reason;
}

StagedPublish::StagedPublish(std::vector<FileIdentity> refused, std::vector<QString> newFolders)
    : m_newFolders(std::move(newFolders))
{
    OpenStage(std::move(refused));
}

StagedPublish::~StagedPublish()
{
    if (m_committed)
        return;
    // Staged files go first, as rmdir removes only empty folders. A folder that holds anything
    // else makes rmdir fail and simply stays.
    DiscardStagedFiles();
    for (const QString& folder : m_newFolders)
        ::rmdir(QFile::encodeName(folder).constData());
}

void StagedPublish::Commit()
{
    const std::string failure = CommitStagedFiles();
    // Set before a failure is thrown, so the destructor does not clean up after a commit that
    // stopped part-way.
    m_committed = true;
    if (!failure.empty())
        throw DriverError(failure + "; the publish stopped while moving its files into place");
}
