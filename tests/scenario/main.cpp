// kelvo-scenario: runs one scenario file against the program, headless unless a Qt platform is chosen, and
// exits with 0 when it passes, 1 when it fails and 2 when it cannot be read.
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "StandardCommands.h"

#include <QApplication>

#include <charconv>
#include <cstring>
#include <iostream>

namespace {

void usage() {
    std::cerr << "usage: kelvo-scenario [--timeout SECONDS] FILE\n";
}

/// Drops two notes that would bury the report and say nothing of the scenario: the test library's on a
/// mouse event the widget under it leaves alone (a click on a prompt), and the offscreen platform's on the
/// window-manager requests it ignores.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.contains(QLatin1String("not accepted by receiving widget")) ||
                                 message.startsWith(QLatin1String("This plugin does not support"))))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    using namespace kelvo::scenario;
    RunLimits limits;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            int s = 0;
            const char* text = argv[++i];
            const auto [end, ec] = std::from_chars(text, text + std::strlen(text), s);
            if (ec != std::errc() || *end != '\0' || s <= 0) {
                usage();
                return 2;
            }
            limits.scenario = std::chrono::seconds(s);
        } else if (file == nullptr && argv[i][0] != '-') {
            file = argv[i];
        } else {
            usage();
            return 2;
        }
    }
    if (file == nullptr) {
        usage();
        return 2;
    }
    const std::filesystem::path path(file);
    const Scenario scenario = loadScenario(path, standardCommands());
    if (!scenario.errors.empty()) {
        for (const std::string& error : scenario.errors)
            std::cerr << error << "\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    ScenarioRunner runner(scenario, std::filesystem::absolute(path).parent_path(), limits);
    if (!runner.run(std::cerr))
        return 1;
    std::cout << file << ": passed\n";
    return 0;
}
