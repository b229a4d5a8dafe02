#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

#include "data/TExecutorSQL.h"

namespace testsupport {

// The store's statements wait while the store is held (at most 20 s).
class ExecutorRetido : public dados::TExecutorSQL {
public:
    explicit ExecutorRetido(std::atomic<bool>& retido) : m_retido(retido) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        QElapsedTimer esperou;
        esperou.start();
        while (m_retido && esperou.elapsed() < 20000) QThread::msleep(1);
        dados::TExecutorSQL::executa(sql, roda);
    }

private:
    std::atomic<bool>& m_retido;
};

}  // namespace testsupport
