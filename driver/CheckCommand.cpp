/*
 * Checks each object of a project file in turn: first its rectangle, then the values read from its
 * record once the plugin has loaded it. Findings gather in one string, written after the last
 * object, and the unusable flag decides the exit status.
 */
#include "driver/CheckCommand.h"

#include "driver/CommandLine.h"
#include "driver/FileIo.h"
#include "driver/Placement.h"
#include "driver/Session.h"
#include "driver/SlideFields.h"
#include "driver/ValueCheck.h"

int RunCheck(const Invocation& invocation)
{
    const QString path = QString::fromStdString(invocation.arguments.at(0));
    const Project project = ReadProjectFile(path);
    const Plugin plugin = OpenPlugin(invocation);
    std::string out;
    bool unusable = false;
    for (std::size_t i = 0; i < project.objects.size(); ++i) {
        const std::string where = ObjectWhere(path, i);
        const std::string problem = RectProblem(project.objects[i].rect);
        if (!problem.empty()) {
            out += where + ": place " + RectText(project.objects[i].rect) + ": " + problem +
                   "; publish refuses the project\n";
            unusable = true;
        }
        // A bad place does not end the object's check; its values are still examined, so one run
        // can report both.
        ExtensionObject object = LoadRecordIntoNewObject(plugin, project.objects[i].record, where);
        const ObjectValues values = ValuesOf(*object, where);
        for (const std::string& line : UnusableValues(values)) {
            out += where + ": " + line + "\n";
            unusable = true;
        }
        // Advice leaves unusable alone, so a project with nothing but advice returns 0.
        for (const std::string& line : PublishAdvice(values))
            out += where + ": advice: " + line + "\n";
    }
    WriteStandardOutput(out);
    return unusable ? 1 : 0;
}
