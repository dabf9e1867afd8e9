// The host's profile file as the editor reads it (any bytes): the address
// history loads at most 16 entries, each fitting the read buffer, none
// twice in any letter case, and what it saves reads back
// the same; LastExpanded and the dialogs' places read without a fault.
#include "FuzzSupport.h"

#include "editor/DialogPlacement.h"
#include "editor/UrlHistory.h"
#include "platform/HostApplication.h"
#include "platform/ProfileFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// The settings reader keeps what it read of a file and trusts it while the
// file's size and time agree: each input's file gets a time of its own.
QDateTime NextFileTime()
{
    static qint64 count = 0;
    return QDateTime::fromSecsSinceEpoch(1000000000 + ++count, Qt::UTC);
}

const QTemporaryDir& Folder()
{
    static QTemporaryDir* const folder = new QTemporaryDir();
    return *folder;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpPluginOnce();
    FUZZ_REQUIRE(Folder().isValid());
    SetProfileFolder(Folder().path());
    SetHostApplicationNames(u"Fuzz", u"Profile");
    const QString path = ProfileFilePath(u"Fuzz", u"Profile");
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        FUZZ_REQUIRE(file.setFileTime(NextFileTime(), QFileDevice::FileModificationTime));
    }

    GetProfileString(u"Settings", u"LastExpanded", CString());
    for (const char16_t* name : {u"SheetPlacement", u"SlideEditorPlacement", u"SelectPagePlacement"}) {
        const CPlacementReading reading = ReadPlacement(GetProfileString(u"Settings", name, CString()));
        if (reading.m_Rect)
            FUZZ_REQUIRE(ReadPlacement(WritePlacement(*reading.m_Rect)).m_Rect == reading.m_Rect);
        else
            FUZZ_REQUIRE(reading.m_ErrorOffset >= 0 && !reading.m_Error.empty());
    }

    std::vector<CUrlHistoryEntry> loaded;
    {
        CUrlHistory history;
        if (history.Load(u"URL_History")) {
            loaded = history.Entries();
            FUZZ_REQUIRE(loaded.size() <= CUrlHistory::kMaxEntries);
            for (std::size_t i = 0; i < loaded.size(); ++i) {
                FUZZ_REQUIRE(loaded[i].m_Display.Find(u'|') < 0);
                // Read from "display|data", or from "display" alone when data is empty.
                const CUrlHistoryEntry& entry = loaded[i];
                const std::size_t stored = std::size_t(entry.m_Display.GetLength()) +
                                           (entry.m_Data.IsEmpty() ? 0 : 1 + std::size_t(entry.m_Data.GetLength()));
                FUZZ_REQUIRE((stored + 1) * 2 <= CUrlHistory::kValueReadBytes);
                for (std::size_t j = 0; j < i; ++j)
                    FUZZ_REQUIRE(loaded[i].m_Display.CompareNoCase(loaded[j].m_Display) != 0);
            }
            if (!history.Save())
                loaded.clear();
        }
    }
    if (!loaded.empty()) {
        CUrlHistory again;
        FUZZ_REQUIRE(again.Load(u"URL_History"));
        FUZZ_REQUIRE(again.Entries() == loaded);
    }
    return 0;
}
