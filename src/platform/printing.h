#pragma once
// Printers: the print dialog that picks one for a job, and the device the job draws its pages
// on. Each job gets a fresh printer at its defaults and releases it when the job is over.
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace dl {

// One printer for one job. Nothing reaches the printer or a file until the first page starts,
// so a job that starts no page leaves nothing behind.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  // The printer's name as the print dialog showed it.
  virtual std::string printerName() = 0;
  // Whether the output goes to a file rather than to a printer queue.
  virtual bool printsToFile() = 0;
  // The path of the output file when printing to a file, else empty.
  virtual std::string outputFile() = 0;
  // Turns the paper to landscape; false when this printer's settings cannot be turned. Only
  // called before the document starts.
  virtual bool setLandscape() = 0;
  // Dots per inch across and down, in the current orientation.
  virtual int resolutionX() = 0;
  virtual int resolutionY() = 0;
  // The printable area in whole millimetres (cut, not rounded), in the current orientation.
  virtual int printableWidthMm() = 0;
  virtual int printableHeightMm() = 0;

  // Names the document; false when it cannot be printed at all.
  virtual bool startDocument(std::string_view name) = 0;
  // Starts the first page or moves on to the next one; false when the output cannot be
  // written.
  virtual bool startPage() = 0;
  // Finishes the current page; false when the output cannot be written.
  virtual bool endPage() = 0;
  // Finishes the document: a file then stands complete under its own name, replacing any
  // earlier file of that name. False when that failed; nothing is left behind then.
  virtual bool endDocument() = 0;
  // Drops the document: a printer queue is told to drop the job, a file is not kept and an
  // earlier file of that name stays as it was.
  virtual void abortDocument() = 0;
  // The canvas of the pages, one for the whole document; drawing lands on the current page.
  // Pens, brushes and fonts given to it before the first page hold on that page.
  virtual Canvas& canvas() = 0;
};

class Printing {
 public:
  virtual ~Printing() = default;
  // Runs the print dialog over a fresh printer at its defaults, without page ranges or a
  // selection; printing to a file proposes suggestedFile. Null when the user cancelled.
  virtual std::unique_ptr<PrintDevice> choosePrinter(const std::string& suggestedFile) = 0;
  // A fresh printer at its defaults without any dialog: a PDF file at outputFile when it is
  // not empty, else the system's default printer. Null when there is no such printer.
  virtual std::unique_ptr<PrintDevice> openPrinter(const std::string& outputFile) = 0;
};

}  // namespace dl
