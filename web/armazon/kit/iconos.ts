// The 65 icons of the published 16-unit set that the interface draws, by name.
// Each is bundled as text, so no icon is ever fetched at run time.

import speedometer2 from "bootstrap-icons/icons/speedometer2.svg?raw";
import people from "bootstrap-icons/icons/people.svg?raw";
import boxSeam from "bootstrap-icons/icons/box-seam.svg?raw";
import receipt from "bootstrap-icons/icons/receipt.svg?raw";
import cart3 from "bootstrap-icons/icons/cart3.svg?raw";
import bank from "bootstrap-icons/icons/bank.svg?raw";
import fileEarmarkCheck from "bootstrap-icons/icons/file-earmark-check.svg?raw";
import barChartLine from "bootstrap-icons/icons/bar-chart-line.svg?raw";
import percent from "bootstrap-icons/icons/percent.svg?raw";
import piggyBank from "bootstrap-icons/icons/piggy-bank.svg?raw";
import journalText from "bootstrap-icons/icons/journal-text.svg?raw";
import stars from "bootstrap-icons/icons/stars.svg?raw";
import gear from "bootstrap-icons/icons/gear.svg?raw";
import questionCircle from "bootstrap-icons/icons/question-circle.svg?raw";
import translate from "bootstrap-icons/icons/translate.svg?raw";
import moonStars from "bootstrap-icons/icons/moon-stars.svg?raw";
import sun from "bootstrap-icons/icons/sun.svg?raw";
import plusLg from "bootstrap-icons/icons/plus-lg.svg?raw";
import pencil from "bootstrap-icons/icons/pencil.svg?raw";
import trash3 from "bootstrap-icons/icons/trash3.svg?raw";
import xLg from "bootstrap-icons/icons/x-lg.svg?raw";
import checkLg from "bootstrap-icons/icons/check-lg.svg?raw";
import download from "bootstrap-icons/icons/download.svg?raw";
import upload from "bootstrap-icons/icons/upload.svg?raw";
import paperclip from "bootstrap-icons/icons/paperclip.svg?raw";
import printer from "bootstrap-icons/icons/printer.svg?raw";
import envelope from "bootstrap-icons/icons/envelope.svg?raw";
import search from "bootstrap-icons/icons/search.svg?raw";
import arrowRepeat from "bootstrap-icons/icons/arrow-repeat.svg?raw";
import link45deg from "bootstrap-icons/icons/link-45deg.svg?raw";
import cloudCheck from "bootstrap-icons/icons/cloud-check.svg?raw";
import cloudSlash from "bootstrap-icons/icons/cloud-slash.svg?raw";
import exclamationTriangle from "bootstrap-icons/icons/exclamation-triangle.svg?raw";
import infoCircle from "bootstrap-icons/icons/info-circle.svg?raw";
import checkCircle from "bootstrap-icons/icons/check-circle.svg?raw";
import threeDots from "bootstrap-icons/icons/three-dots.svg?raw";
import eye from "bootstrap-icons/icons/eye.svg?raw";
import arrowLeftRight from "bootstrap-icons/icons/arrow-left-right.svg?raw";
import cashCoin from "bootstrap-icons/icons/cash-coin.svg?raw";
import calendar3 from "bootstrap-icons/icons/calendar3.svg?raw";
import shieldLock from "bootstrap-icons/icons/shield-lock.svg?raw";
import chevronRight from "bootstrap-icons/icons/chevron-right.svg?raw";
import listCheck from "bootstrap-icons/icons/list-check.svg?raw";
import wallet2 from "bootstrap-icons/icons/wallet2.svg?raw";
import fileEarmarkPdf from "bootstrap-icons/icons/file-earmark-pdf.svg?raw";
import clipboard from "bootstrap-icons/icons/clipboard.svg?raw";
import send from "bootstrap-icons/icons/send.svg?raw";
import power from "bootstrap-icons/icons/power.svg?raw";
import personCircle from "bootstrap-icons/icons/person-circle.svg?raw";
import arrowCounterclockwise from "bootstrap-icons/icons/arrow-counterclockwise.svg?raw";
import xCircle from "bootstrap-icons/icons/x-circle.svg?raw";
import hourglassSplit from "bootstrap-icons/icons/hourglass-split.svg?raw";
import lightning from "bootstrap-icons/icons/lightning.svg?raw";
import bell from "bootstrap-icons/icons/bell.svg?raw";
import graphUpArrow from "bootstrap-icons/icons/graph-up-arrow.svg?raw";
import archive from "bootstrap-icons/icons/archive.svg?raw";
import boxArrowUpRight from "bootstrap-icons/icons/box-arrow-up-right.svg?raw";
import lock from "bootstrap-icons/icons/lock.svg?raw";
import unlock from "bootstrap-icons/icons/unlock.svg?raw";
import book from "bootstrap-icons/icons/book.svg?raw";
import chatDots from "bootstrap-icons/icons/chat-dots.svg?raw";
import creditCard from "bootstrap-icons/icons/credit-card.svg?raw";
import cashStack from "bootstrap-icons/icons/cash-stack.svg?raw";
import arrowUpRight from "bootstrap-icons/icons/arrow-up-right.svg?raw";
import arrowDownLeft from "bootstrap-icons/icons/arrow-down-left.svg?raw";

const fuentes = {
  speedometer2: speedometer2,
  people: people,
  "box-seam": boxSeam,
  receipt: receipt,
  cart3: cart3,
  bank: bank,
  "file-earmark-check": fileEarmarkCheck,
  "bar-chart-line": barChartLine,
  percent: percent,
  "piggy-bank": piggyBank,
  "journal-text": journalText,
  stars: stars,
  gear: gear,
  "question-circle": questionCircle,
  translate: translate,
  "moon-stars": moonStars,
  sun: sun,
  "plus-lg": plusLg,
  pencil: pencil,
  trash3: trash3,
  "x-lg": xLg,
  "check-lg": checkLg,
  download: download,
  upload: upload,
  paperclip: paperclip,
  printer: printer,
  envelope: envelope,
  search: search,
  "arrow-repeat": arrowRepeat,
  "link-45deg": link45deg,
  "cloud-check": cloudCheck,
  "cloud-slash": cloudSlash,
  "exclamation-triangle": exclamationTriangle,
  "info-circle": infoCircle,
  "check-circle": checkCircle,
  "three-dots": threeDots,
  eye: eye,
  "arrow-left-right": arrowLeftRight,
  "cash-coin": cashCoin,
  calendar3: calendar3,
  "shield-lock": shieldLock,
  "chevron-right": chevronRight,
  "list-check": listCheck,
  wallet2: wallet2,
  "file-earmark-pdf": fileEarmarkPdf,
  clipboard: clipboard,
  send: send,
  power: power,
  "person-circle": personCircle,
  "arrow-counterclockwise": arrowCounterclockwise,
  "x-circle": xCircle,
  "hourglass-split": hourglassSplit,
  lightning: lightning,
  bell: bell,
  "graph-up-arrow": graphUpArrow,
  archive: archive,
  "box-arrow-up-right": boxArrowUpRight,
  lock: lock,
  unlock: unlock,
  book: book,
  "chat-dots": chatDots,
  "credit-card": creditCard,
  "cash-stack": cashStack,
  "arrow-up-right": arrowUpRight,
  "arrow-down-left": arrowDownLeft,
} as const;

export type NombreIcono = keyof typeof fuentes;

// The drawing inside each file's <svg> element.
export const iconos = Object.fromEntries(
  Object.entries(fuentes).map(([nombre, svg]) => [
    nombre,
    svg
      .replace(/^[\s\S]*?<svg[^>]*>/, "")
      .replace(/<\/svg>\s*$/, "")
      .replace(/>\s+</g, "><")
      .trim(),
  ]),
) as Record<NombreIcono, string>;
