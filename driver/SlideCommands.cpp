/*
 * Lists and edits the slides of one object in a project file. Each editing command passes a
 * callback to ChangeSlides, which opens the object, decodes its record into values, lets the
 * callback alter the slide vector and writes the rebuilt object back. Numbers from the command
 * line become indices inside the callback, since the slide count is known only there. Image names
 * and options are parsed before that, so a bad one fails before the project is opened. Warnings
 * and the printed slide number come after the write and so describe what was stored.
 */
#include "driver/SlideCommands.h"

#include "core/LayoutKinds.h"
#include "driver/CommandLine.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/ImagePaths.h"
#include "driver/MessageLine.h"
#include "driver/ProjectLock.h"
#include "driver/Session.h"
#include "driver/SlideFields.h"
#include "driver/Warning.h"
#include "core/ImageLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace {
// Parsed numbers are long long but are stored as std::int32_t; this upper bound keeps the
// narrowing casts from changing a value.
constexpr long long kLargestNumber = std::numeric_limits<std::int32_t>::max();

// A slide as the editor's Add makes it: grid, 3 columns, 3 rows, spacing 0.
SlideValues EditorNewSlide()
{
    SlideValues slide = DefaultSlideValues();
    SetSlideNumber(slide, SlideField::Layout, LayoutGrid);
    SetSlideNumber(slide, SlideField::Columns, 3);
    SetSlideNumber(slide, SlideField::Rows, 3);
    SetSlideNumber(slide, SlideField::Spacing, 0);
    return slide;
}

// A number from 1 to count of the things called what that owner holds (the
// object when owner is empty), as an index from 0: "no slide 9 (it has 7)",
// "slide 2 has no image 9 (it has 5)".
std::size_t ParseOrdinal(const std::string& text, const std::string& what, std::size_t count,
                         const std::string& owner)
{
    // The bound here is not count, so that a number that is merely too high reaches the message
    // below, which tells how many there are.
    const long long number = ParseNumber(text, what, 1, kLargestNumber);
    // With 7 slides, "7" passes and returns 6. With a count of 0 even "1" is refused.
    if (std::size_t(number) > count)
        throw DriverError((owner.empty() ? "no " : owner + " has no ") + what + " " + text + " (it has " +
                          std::to_string(count) + ")");
    return std::size_t(number - 1);
}

// Numbers from 1 to count, each once, as indices from 0 in ascending order.
std::vector<std::size_t> ParseOrdinals(const std::vector<std::string>& texts, const std::string& what,
                                       std::size_t count, const std::string& owner)
{
    // The set both sorts and drops repeats: "3 1 3" gives 0, 2. The remove commands rely on this,
    // because erasing the same index twice would take a neighbour as well.
    std::set<std::size_t> chosen;
    for (const std::string& text : texts)
        chosen.insert(ParseOrdinal(text, what, count, owner));
    return std::vector<std::size_t>(chosen.begin(), chosen.end());
}

// The owner of the slides: the object itself, which the message starts with.
constexpr char kTheObject[] = "";

std::string SlideName(std::size_t index)
{
    return "slide " + std::to_string(index + 1);
}

// A name that is not UTF-8, for a message: every byte from 0x80 on as \xNN.
std::string BytesEscaped(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : text) {
        // Where plain char is signed, a byte such as 0xE9 is negative: it would pass the test
        // below as ASCII and could not index kHex.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            escaped += ch;
        } else {
            escaped += "\\x";
            // The high half comes first: 0xE9 gives kHex[14] and kHex[9], so \xE9.
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    // The loop passes bytes below 0x80 unchanged, line breaks included, so OneLine gets the result
    // before it goes into a message.
    return OneLine(escaped);
}

// Relative names are resolved against the current directory, not the folder of the project. The
// first name that cannot be decoded throws, so a caller gets entries for the whole list or none.
std::vector<CString> ResolvedImages(const std::vector<std::string>& texts)
{
    std::vector<CString> images;
    for (const std::string& text : texts) {
        // The entry keeps the name as text; a name that is not UTF-8 would
        // come back with replacement characters and name no file at all.
        QStringDecoder decoder(QStringDecoder::Utf8);
        // decode() returns an object that converts only when it is turned into a string. Naming
        // the type QString runs the conversion here, before hasError() is asked; with auto the
        // error would not be known yet.
        const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
        if (decoder.hasError())
            throw DriverError(BytesEscaped(text) + ": the file name is not valid UTF-8; rename the file");
        images.push_back(ResolvedImageEntry(CString::FromQString(decoded), QDir::currentPath()));
    }
    return images;
}

// Warns about the new images of a slide (from index first on) that its
// layout does not show, whose file is not there, or is no picture that
// browsers show.
void WarnAboutNewImages(const SlideValues& slide, std::size_t slideIndex, std::size_t first)
{
    const std::vector<CString>& images = SlideImages(slide);
    const std::int64_t capacity = SlideCapacity(slide);
    const std::string layout = LayoutNameText(SlideNumber(slide, SlideField::Layout));
    for (std::size_t i = first; i < images.size(); ++i) {
        // An object count of 1 makes ImagePlace leave out the object number, as these commands
        // work on one object.
        const std::string place = ImagePlace(0, 1, slideIndex, i);
        const std::u16string_view location = ImageLocation(images[i].Str());
        if (location.empty())
            Warn(place + ": empty image entry");
        else if (!IsWebAddress(location) && !QFileInfo(CString(location).ToQString()).isFile())
            Warn(place + ": " + CString(location).ToUtf8() + ": no such file");
        else if (!IsWebAddress(location))
            if (const std::optional<std::string> advice = PictureAdvice(CString(location).ToQString()))
                Warn(place + ": " + *advice);
        // This test is separate from the chain above, so one image can get two warnings. With a
        // capacity of 4, index 4 (the fifth image) is the first one reported. The message clamps a
        // negative capacity to 0.
        if (std::int64_t(i) >= capacity)
            Warn(place + ": the layout " + layout + " shows " + std::to_string(std::max<std::int64_t>(capacity, 0)) +
                 " image" + (capacity == 1 ? "" : "s") + "; this one is kept but not shown");
    }
}

// Opens the chosen object, lets change alter its slides, and stores the
// object back through Serialize. Nothing is written when change throws.
void ChangeSlides(const Invocation& invocation, const std::function<void(std::vector<SlideValues>&)>& change)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    // Declared first and so destroyed last, after the objects below that were made with it.
    const Plugin plugin = OpenPlugin(invocation);
    // The lock is taken before the project is read and held until the function ends. Reading,
    // changing and writing thus form one step; locking only around the write could overwrite a
    // change made in between.
    const ProjectLock lock(path);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    const std::string where = ObjectWhere(path, opened.index);
    ObjectValues values = ValuesOf(*opened.object, where);
    try {
        change(values.slides);
    } catch (const UsageError&) {
        // Usage errors leave unchanged. This handler has to stand before the one for DriverError,
        // which puts the file and object in front of the message.
        throw;
    } catch (const DriverError& error) {
        // Messages such as "no slide 9 (it has 7)" do not say what "it" is; the prefix supplies
        // that.
        throw DriverError(where + ": " + error.what());
    }
    ExtensionObject object = ObjectFromValues(plugin, values, where);
    ProjectObject& entry = opened.project.objects[opened.index];
    // The new object was loaded from the record values; its rectangle comes from the project
    // entry, which is read here before the next line replaces it.
    object->Move(entry.rect);
    entry = MakeProjectObject(*object, entry.rect);
    // The whole project is written, with the other objects as they were read.
    WriteProjectFile(path, opened.project);
}

// Argument 0 is the project path, so callers start at 1 or 2. first may equal the number of
// arguments, which gives an empty list, but must not exceed it.
std::vector<std::string> ArgumentsFrom(const Invocation& invocation, std::size_t first)
{
    return std::vector<std::string>(invocation.arguments.begin() + std::ptrdiff_t(first), invocation.arguments.end());
}
}

std::int32_t ParseLayout(const std::string& text)
{
    // The test for empty text is needed because all_of is true for an empty range. A sign is not a
    // digit, so "-1" is looked up as a name and ends in the message that lists the layouts.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::int32_t(ParseNumber(text, "--layout", 0, kLayoutKindCount - 1));
    // simplified() trims the ends and reduces inner runs of white space to one space, so uneven
    // spacing in the argument still matches.
    const QString wanted = QString::fromStdString(text).simplified();
    std::string names;
    for (std::int32_t kind = 0; kind < kLayoutKindCount; ++kind) {
        const QString name = CString(std::u16string(LayoutDisplayName(kind))).ToQString();
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return kind;
        // The list is built during the search and used only when no name matched; kind 0 gets no
        // comma in front.
        names += (kind ? ", " : "") + name.toStdString();
    }
    throw UsageError("--layout: no layout \"" + text + "\" (the layouts: " + names + ", or their numbers 0 to 16)");
}

// Only reads, so it takes no ProjectLock. The text is collected in full before it is written, so
// an error while decoding leaves no partial list on standard output.
int RunSlides(const Invocation& invocation)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, path);
    const ObjectValues values = ValuesOf(*opened.object, ObjectWhere(path, opened.index));
    std::string out;
    for (std::size_t i = 0; i < values.slides.size(); ++i) {
        const SlideValues& slide = values.slides[i];
        const std::vector<CString>& images = SlideImages(slide);
        // Slide rows start with the number and image rows with a tab, which lets a script tell
        // them apart. OneLine is applied to the title so that the row stays one line.
        out += std::to_string(i + 1) + "\t" + LayoutNameText(SlideNumber(slide, SlideField::Layout)) + "\t" +
               OneLine(SlideText(slide, SlideField::Title).ToUtf8()) + "\t" + std::to_string(images.size()) +
               (images.size() == 1 ? " image\n" : " images\n");
        for (std::size_t k = 0; k < images.size(); ++k)
            out += "\t" + std::to_string(k + 1) + "\t" + OneLine(CString(ImageLocation(images[k].Str())).ToUtf8()) +
                   "\n";
    }
    WriteStandardOutput(out);
    return 0;
}

int RunAddSlide(const Invocation& invocation)
{
    // Starts from the editor's values, so an option that is not given keeps its default.
    SlideValues slide = EditorNewSlide();
    if (const auto layout = invocation.Value("--layout"))
        SetSlideNumber(slide, SlideField::Layout, ParseLayout(*layout));
    const std::pair<const char*, SlideField> numbers[] = {
        {"--columns", SlideField::Columns}, {"--rows", SlideField::Rows}, {"--spacing", SlideField::Spacing}};
    // Spacing may be 0, while columns and rows start at 1; a count of 0 would leave the slide
    // without images.
    for (const auto& [option, field] : numbers)
        if (const auto value = invocation.Value(option))
            SetSlideNumber(slide, field, std::int32_t(ParseNumber(*value, option, field == SlideField::Spacing ? 0 : 1,
                                                                  kLargestNumber)));
    const std::pair<const char*, SlideField> texts[] = {{"--title", SlideField::Title},
                                                        {"--description", SlideField::Description},
                                                        {"--url", SlideField::Url},
                                                        {"--target", SlideField::Target}};
    for (const auto& [option, field] : texts)
        if (const auto value = invocation.Value(option))
            SetSlideText(slide, field, CString::FromUtf8(*value));
    // The arguments after the path are the images; without any, the slide is stored with an empty
    // list.
    SlideImages(slide) = ResolvedImages(ArgumentsFrom(invocation, 1));

    std::size_t added = 0;
    ChangeSlides(invocation, [&](std::vector<SlideValues>& slides) {
        slides.push_back(slide);
        // Kept as an index for the warnings and printed from 1: added to 4 slides, the new one has
        // index 4 and the command prints 5.
        added = slides.size() - 1;
    });
    WarnAboutNewImages(slide, added, 0);
    WriteStandardOutput(std::to_string(added + 1) + "\n");
    return 0;
}

int RunRemoveSlide(const Invocation& invocation)
{
    ChangeSlides(invocation, [&](std::vector<SlideValues>& slides) {
        const std::vector<std::size_t> chosen =
            ParseOrdinals(ArgumentsFrom(invocation, 1), "slide", slides.size(), kTheObject);
        // Erasing runs from the highest index down, so the lower ones stay valid. Removing 1 and 3
        // from A B C D erases C, then A, and leaves B D; going upwards would take A and then D.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            slides.erase(slides.begin() + std::ptrdiff_t(*it));
    });
    return 0;
}

int RunMoveSlide(const Invocation& invocation)
{
    ChangeSlides(invocation, [&](std::vector<SlideValues>& slides) {
        const std::size_t from = ParseOrdinal(invocation.arguments.at(1), "slide", slides.size(), kTheObject);
        // Both numbers are checked against the full list before anything is moved, so a bad target
        // leaves the slides as they were.
        const std::size_t to = ParseOrdinal(invocation.arguments.at(2), "slide", slides.size(), kTheObject);
        SlideValues moved = std::move(slides[from]);
        slides.erase(slides.begin() + std::ptrdiff_t(from));
        // to is the position the slide has afterwards, so it needs no correction for the erase.
        // Moving 1 to 3 in A B C D gives B C D, then B C A D. For the last position, to equals the
        // shortened size and the insert appends.
        slides.insert(slides.begin() + std::ptrdiff_t(to), std::move(moved));
    });
    return 0;
}

int RunAddImages(const Invocation& invocation)
{
    const std::vector<CString> images = ResolvedImages(ArgumentsFrom(invocation, 2));
    SlideValues changed;
    std::size_t slideIndex = 0;
    std::size_t first = 0;
    ChangeSlides(invocation, [&](std::vector<SlideValues>& slides) {
        slideIndex = ParseOrdinal(invocation.arguments.at(1), "slide", slides.size(), kTheObject);
        std::vector<CString>& list = SlideImages(slides[slideIndex]);
        // The old length is the index of the first new image; images that were already there get
        // no warnings.
        first = list.size();
        list.insert(list.end(), images.begin(), images.end());
        // Copied out because the vector belongs to ChangeSlides and is gone when the warnings are
        // made.
        changed = slides[slideIndex];
    });
    WarnAboutNewImages(changed, slideIndex, first);
    return 0;
}

int RunRemoveImages(const Invocation& invocation)
{
    ChangeSlides(invocation, [&](std::vector<SlideValues>& slides) {
        const std::size_t slideIndex =
            ParseOrdinal(invocation.arguments.at(1), "slide", slides.size(), kTheObject);
        std::vector<CString>& list = SlideImages(slides[slideIndex]);
        // Image numbers count within the chosen slide, so its list gives the limit and its name
        // goes into the message.
        const std::vector<std::size_t> chosen =
            ParseOrdinals(ArgumentsFrom(invocation, 2), "image", list.size(), SlideName(slideIndex));
        // Highest index first, for the same reason as in RunRemoveSlide.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            list.erase(list.begin() + std::ptrdiff_t(*it));
    });
    return 0;
}
