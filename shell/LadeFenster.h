#pragma once
#include "core/Start.h"

#include <QLabel>
#include <QWidget>

namespace wexa::shell {

// Splash window shown while the program loads.
class LadeFenster final : public QWidget, public Ladeanzeige {
public:
    explicit LadeFenster(QWidget* parent = nullptr);
    void setVersion(const QString& text) override { Version->setText(text); }
    void setLadeText(const QString& text) override { LadeText->setText(text); }
    void zeigen() override;
    void entladen() override { hide(); }

    QLabel* Version;
    QLabel* LadeText;
};

} // namespace wexa::shell
