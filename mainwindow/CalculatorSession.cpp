#include "mainwindow/CalculatorSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

#include "core/FirmwareImage.h"
#include "core/Registers.h"

namespace pebblecast {

CalculatorSession::CalculatorSession() : m_machine(std::make_unique<zr480::Machine>()) {}

CalculatorSession::~CalculatorSession() {
    Stop();
}

Result<void> CalculatorSession::LoadFirmware(const QString& path) {
    const QFileInfo info(path);
    Result<std::vector<uint16_t>> image =
        zr480::ReadFirmwareImage(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!image || image->empty()) {
        return Failure{
            QCoreApplication::translate(
                "CalculatorSession",
                "Le micrologiciel « %1 » est introuvable ou illisible dans le dossier « %2 ».\n"
                "La calculatrice ne peut pas démarrer.")
                .arg(info.fileName(), info.absolutePath())
                .toStdString()};
    }
    m_words = std::move(*image);
    m_machine->Boot(m_words);
    return {};
}

void CalculatorSession::Start() {
    if (!HasFirmware()) return;
    m_machine->Start();
    m_started = true;
}

void CalculatorSession::Restart() {
    if (!HasFirmware()) return;
    Stop();
    m_machine->ResetChip(false);
    m_machine->Reset();
    m_machine->LoadImage(m_words);
    m_machine->ResetChip(false);
    Start();
}

void CalculatorSession::Stop() {
    if (!m_started) return;
    m_machine->Stop();
    m_started = false;
}

bool CalculatorSession::IsSwitchedOff() const {
    return m_machine->GetCpuState() == zr480::kStop;
}

zr480::LcdFrame CalculatorSession::Frame() const {
    return zr480::ReadLcdFrame(*m_machine);
}

}  // namespace pebblecast
