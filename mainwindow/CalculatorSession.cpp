/*
 * Owns the emulated machine and the decoded firmware words. LoadFirmware reads the file, capped at
 * kMaxImageBytes, and decodes it. It keeps and boots the words only when decoding gives some;
 * otherwise it returns a French message chosen by the read problem. Start, Restart and RestartFrom
 * do nothing without firmware. The restarts rebuild the machine from the kept words through Reload
 * before starting, and m_started makes Stop safe to call repeatedly, including from the
 * destructor.
 */
#include "mainwindow/CalculatorSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

#include "core/FirmwareImage.h"
#include "core/Registers.h"
#include "core/RegularFile.h"

namespace pebblecast {

CalculatorSession::CalculatorSession() : m_machine(std::make_unique<zr480::Machine>()) {}

CalculatorSession::~CalculatorSession() {
    Stop();
}

Result<void> CalculatorSession::LoadFirmware(const QString& path) {
    const zr480::RegularFile file = zr480::ReadRegularFile(
        std::filesystem::path(QFile::encodeName(path).toStdString()), zr480::kMaxImageBytes);
    std::vector<uint16_t> words = zr480::DecodeFirmwareImage(file.bytes);
    // Any empty result, whether from a read problem or an image that decodes to nothing, takes the
    // error path. Words are replaced only on success, so a failed load keeps the previous
    // firmware.
    if (!words.empty()) {
        m_words = std::move(words);
        m_machine->Boot(m_words);
        return {};
    }
    const QFileInfo info(path);
    QString problem;
    if (file.problem == zr480::FileProblem::NotRegular) {
        problem = QCoreApplication::translate(
                      "CalculatorSession",
                      "Le micrologiciel « %1 » du dossier « %2 » n'est pas un fichier ordinaire "
                      "(c'est un dossier, un tube ou un périphérique).")
                      .arg(info.fileName(), info.absolutePath());
    } else if (file.problem == zr480::FileProblem::TooLarge) {
        // %3 is the file's actual size and %4 the byte limit it went over.
        problem = QCoreApplication::translate(
                      "CalculatorSession",
                      "Le micrologiciel « %1 » du dossier « %2 » est trop gros : il fait %3 "
                      "octets, et la mémoire de programme en contient au plus %4.")
                      .arg(info.fileName(), info.absolutePath())
                      .arg(file.size)
                      .arg(zr480::kMaxImageBytes);
    } else {
        // Every other case, including a file that was read but decoded to no words, is reported as
        // missing or unreadable.
        problem =
            QCoreApplication::translate(
                "CalculatorSession",
                "Le micrologiciel « %1 » est introuvable ou illisible dans le dossier « %2 ».")
                .arg(info.fileName(), info.absolutePath());
    }
    // The problem and the closing sentence are joined by a newline into one message.
    return Failure{
        (problem + '\n' +
         QCoreApplication::translate("CalculatorSession", "La calculatrice ne peut pas démarrer."))
            .toStdString()};
}

void CalculatorSession::Start() {
    if (!HasFirmware()) return;
    m_machine->Start();
    m_started = true;
}

void CalculatorSession::Restart() {
    if (!HasFirmware()) return;
    Reload();
    Start();
}

void CalculatorSession::RestartFrom(std::span<const uint8_t, zr480::kStateFileSize> state) {
    if (!HasFirmware()) return;
    Reload();
    zr480::RestoreMachineState(*m_machine, state);
    Start();
}

void CalculatorSession::Reload() {
    Stop();
    // The chip is reset, then the machine, then the image is loaded and the chip reset once more.
    // None of these steps starts the machine.
    m_machine->ResetChip(false);
    m_machine->Reset();
    m_machine->LoadImage(m_words);
    m_machine->ResetChip(false);
}

void CalculatorSession::Stop() {
    // The m_started flag makes a second Stop, or the destructor's call, a no-op.
    if (!m_started) return;
    m_machine->Stop();
    m_started = false;
}

bool CalculatorSession::IsSwitchedOff() const {
    // Switched off means the CPU is in its kStop state.
    return m_machine->GetCpuState() == zr480::kStop;
}

zr480::LcdFrame CalculatorSession::Frame() const {
    return zr480::ReadLcdFrame(*m_machine);
}

}  // namespace pebblecast
