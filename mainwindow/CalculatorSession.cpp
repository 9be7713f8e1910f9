#include "CalculatorSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

#include "FirmwareImage.h"
#include "Registers.h"

CCalculatorSession::CCalculatorSession() : m_machine(std::make_unique<zr480::CMachine>()) {}

CCalculatorSession::~CCalculatorSession() {
    Stop();
}

QString CCalculatorSession::LoadFirmware(const QString& path) {
    const QFileInfo info(path);
    const zr480::FirmwareImage image =
        zr480::ReadFirmwareImage(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!image.Ok() || image.words.empty()) {
        return QCoreApplication::translate(
                   "CCalculatorSession",
                   "Le micrologiciel « %1 » est introuvable ou illisible dans le dossier « %2 ».\n"
                   "La calculatrice ne peut pas démarrer.")
            .arg(info.fileName(), info.absolutePath());
    }
    m_words = image.words;
    switch (m_machine->Boot(m_words)) {
        case zr480::CMachine::BootResult::Ok: return {};
        case zr480::CMachine::BootResult::ResetFailed:
            m_words.clear();
            return QStringLiteral("error-1");
        case zr480::CMachine::BootResult::LoadFailed:
            m_words.clear();
            return QStringLiteral("error-2");
    }
    return {};
}

void CCalculatorSession::Start() {
    if (!HasFirmware()) return;
    m_machine->Start();
    m_started = true;
}

void CCalculatorSession::Restart() {
    if (!HasFirmware()) return;
    Stop();
    m_machine->ResetChip(false);
    m_machine->Reset();
    m_machine->LoadImage(m_words);
    m_machine->ResetChip(false);
    Start();
}

void CCalculatorSession::Stop() {
    if (!m_started) return;
    m_machine->Stop();
    m_started = false;
}

bool CCalculatorSession::IsSwitchedOff() const {
    return m_machine->GetCpuState() == zr480::kStop;
}

zr480::LcdFrame CCalculatorSession::Frame() const {
    return zr480::ReadLcdFrame(*m_machine);
}
