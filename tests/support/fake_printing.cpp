/*
 * Hands out in-memory print devices that write what they are told into a record shared with the
 * job list. A job copies the settings in force when it is opened, so later changes to them reach
 * only later jobs. Page boundaries are kept as indexes into one drawing log.
 */
#include "support/fake_printing.h"

#include <utility>

namespace dl::test {

std::vector<DrawOp> FakePrintRecord::page(int p) const {
  // With starts {0, 4} and 9 operations, page 0 is [0, 4) and page 1 is [4, 9). at() throws for a
  // page never started, and for a negative p, which the cast makes huge.
  size_t from = pageStarts.at(static_cast<size_t>(p));
  size_t to = static_cast<size_t>(p) + 1 < pageStarts.size()
                  ? pageStarts[static_cast<size_t>(p) + 1]
                  : log.ops.size();
  return std::vector<DrawOp>(log.ops.begin() + static_cast<long>(from),
                             log.ops.begin() + static_cast<long>(to));
}

// The canvas refers to the record's log, so record_ must be initialised before it; the parameter
// is already moved from.
FakePrintDevice::FakePrintDevice(std::shared_ptr<FakePrintRecord> record)
    : record_(std::move(record)), canvas_(record_->log) {}

bool FakePrintDevice::setLandscape() {
  if (!record_->settings.canRotate) return false;
  record_->landscape = true;
  record_->calls.push_back("landscape");
  return true;
}

int FakePrintDevice::printableWidthMm() {
  return record_->landscape ? record_->settings.heightMm : record_->settings.widthMm;
}

int FakePrintDevice::printableHeightMm() {
  return record_->landscape ? record_->settings.widthMm : record_->settings.heightMm;
}

bool FakePrintDevice::startDocument(std::string_view name) {
  record_->calls.push_back("startDoc " + std::string(name));
  return !record_->settings.failStartDocument;
}

bool FakePrintDevice::startPage() {
  record_->calls.push_back("startPage");
  record_->pageStarts.push_back(record_->log.ops.size());
  // This page is already counted, so pages() is its number from 1: failStartPage 2 fails the
  // second start. A failed start keeps its entry in pageStarts.
  return record_->settings.failStartPage != record_->pages();
}

bool FakePrintDevice::endPage() {
  record_->calls.push_back("endPage");
  return true;
}

bool FakePrintDevice::endDocument() {
  record_->calls.push_back("endDoc");
  return !record_->settings.failEndDocument;
}

void FakePrintDevice::abortDocument() {
  record_->calls.push_back("abort");
}

std::unique_ptr<PrintDevice> FakePrinting::choosePrinter(const std::string& suggestedFile) {
  ++dialogsShown;
  suggestions.push_back(suggestedFile);
  bool print = true;
  if (!answers.empty()) {
    print = answers.front();
    answers.pop_front();
  }
  // A cancelled dialog is still counted and its suggestion kept, but it adds no job.
  if (!print) return nullptr;
  auto record = std::make_shared<FakePrintRecord>();
  record->settings = next;
  record->suggestedFile = suggestedFile;
  jobs.push_back(record);
  return std::make_unique<FakePrintDevice>(record);
}

std::unique_ptr<PrintDevice> FakePrinting::openPrinter(const std::string& outputFile) {
  auto record = std::make_shared<FakePrintRecord>();
  record->settings = next;
  // An empty name leaves toFile and file as next has them.
  if (!outputFile.empty()) {
    record->settings.toFile = true;
    record->settings.file = outputFile;
  }
  jobs.push_back(record);
  return std::make_unique<FakePrintDevice>(record);
}

}  // namespace dl::test
