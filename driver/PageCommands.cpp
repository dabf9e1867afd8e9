/*
 * Prints the texts and resource names that an object gives for a page, and the site structure as
 * the plug-in reads it. The four page-text commands differ only in the member function they call;
 * PrintPageText does the rest for them. Resources follows the same path of opening the object and
 * applying the folders, but collects a list. Site-tree needs no project and works on a new object.
 */
#include "driver/PageCommands.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/Session.h"
#include "driver/SiteTreeText.h"


namespace {
using PageText = CString (*)(CCorvaneExtension&);

// Prints one page text of the chosen object, given the host context, with
// $ID$ replaced only when --id names the element.
int PrintPageText(const Invocation& invocation, PageText text)
{
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, QString::fromStdString(invocation.arguments.at(0)));
    const HostContext context = ReadHostContext(invocation);
    // Has to come before the text is generated, so that the plug-in already has the folders when
    // it builds it.
    ApplyFolders(*opened.object, context);
    const CString generated = text(*opened.object);
    // Every page text holds something; an empty one means the plug-in's
    // guard caught a failure (it ran out of memory).
    if (generated.IsEmpty())
        throw DriverError("object " + std::to_string(opened.index) +
                          ": the plug-in returned an empty text (it gives one when it runs out of memory)");
    std::string out = generated.ToUtf8();
    // Without an element id the placeholder stays in the output as the plug-in wrote it.
    if (context.elementId)
        out = ReplaceElementId(std::move(out), *context.elementId);
    WriteStandardOutput(out);
    return 0;
}
}

int RunCss(const Invocation& invocation)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // PageText.
    return PrintPageText(invocation, [](CCorvaneExtension& object) { return object.GetCSS(); });
}

int RunHtml(const Invocation& invocation)
{
    return PrintPageText(invocation, [](CCorvaneExtension& object) { return object.GetHtml(u""); });
}

int RunHead(const Invocation& invocation)
{
    return PrintPageText(invocation, [](CCorvaneExtension& object) { return object.GetHeaderHtml(); });
}

int RunReady(const Invocation& invocation)
{
    return PrintPageText(invocation, [](CCorvaneExtension& object) { return object.GetDocumentReadyScript(); });
}

int RunResources(const Invocation& invocation)
{
    const Plugin plugin = OpenPlugin(invocation);
    OpenedObject opened = OpenProjectObject(plugin, invocation, QString::fromStdString(invocation.arguments.at(0)));
    ApplyFolders(*opened.object, ReadHostContext(invocation));
    CStringArray resources;
    // The names given with --have go in first, so the plug-in sees them as already included. The
    // list is printed as it stands after the call, not just what was added.
    for (const std::string& name : invocation.Values("--have"))
        resources.Add(CString::FromUtf8(name));
    opened.object->IncludeResource(resources);
    std::string out;
    for (const CString& name : resources)
        out += name.ToUtf8() + "\n";
    WriteStandardOutput(out);
    return 0;
}

int RunSiteTree(const Invocation& invocation)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const QString text = ReadUtf8File(path);

    // The tree as the plug-in parses it, handed the text as the host would.
    const Plugin plugin = OpenPlugin(invocation);
    ExtensionObject object = plugin.CreateObject();
    object->SetSiteStructure(CString::FromQString(text));
    // A reference into the object, so the object must live until the tree has been searched or
    // written.
    const CSiteItem& root = object->m_SiteStructure.GetRoot();
    if (const std::optional<std::string> name = invocation.Value("--find")) {
        const CSiteItem* item = FindSiteItemByName(root, CString::FromUtf8(*name).Str());
        WriteStandardOutput(item ? SiteItemLine(*item) + "\n" : "not found\n");
        // A name that is not found is an answer, not a failure: it is printed on standard output
        // and gives status 1 without an exception.
        return item ? 0 : 1;
    }
    // Each piece is written as soon as it is made, so the whole tree's text is not gathered here
    // first.
    WriteSiteTree(root, [](std::string_view piece) { WriteStandardOutput(piece); });
    return 0;
}
