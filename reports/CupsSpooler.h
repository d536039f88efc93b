#pragma once

// The CUPS spooler, spoken to directly where the toolkit's print support
// would hide what it says: whether the print server answers at all, and
// submitting a finished PDF as a job, with the spooler's own reason when it
// refuses it (a queue that rejects jobs, too many copies).
//
// Both talk to the server on a connection of their own, on a worker thread,
// with a time limit; the calling thread waits for it without freezing its
// windows (they still repaint; input waits). Only built with CUPS.

#include <QByteArray>
#include <QString>

// How long the server may take to answer a question, in seconds.
inline constexpr int PrintServerAnswerSeconds = 5;
// How long it may take to take a whole job.
inline constexpr int PrintServerJobSeconds = 60;

// Empty when the print server answers, or when none is listening at all
// (then there are simply no printers). Otherwise why it cannot be used: it
// accepts connections and does not answer within PrintServerAnswerSeconds.
// The answer is remembered for a little while.
QString PrintServerSilence();

struct TCupsJob {
  QString Printer;  // the queue; an instance ("queue/instance") prints on its queue
  QString Title;
  QByteArray Pdf;
  QString Media;  // the paper's name, as "A4" or "Letter"
  int Copies = 1;
  bool CollateCopies = false;
  bool Duplex = false;
};

// Submits the job. False, with a one-line reason naming the queue in error,
// when the spooler refuses it or does not answer in time.
bool SubmitCupsJob(const TCupsJob& job, QString& error);
