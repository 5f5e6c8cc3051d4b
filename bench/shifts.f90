! CSHIFT and EOSHIFT by 3 along DIM 1 or 2 of a 2000 x 2000 REAL or
! COMPLEX*16 array.  Same work as bench_shifts.
!   gf_shifts OP TYPE DIM REPS
program shifts
  implicit none
  integer, parameter :: n = 2000
  character(16) :: op, type, arg
  integer :: dim, reps, r, i, j
  real, allocatable :: a(:,:), b(:,:)
  complex(8), allocatable :: z(:,:), y(:,:)
  double precision :: check
  call get_command_argument(1, op)
  call get_command_argument(2, type)
  call get_command_argument(3, arg); read(arg, *) dim
  call get_command_argument(4, arg); read(arg, *) reps
  check = 0
  if (type == 'z') then
    allocate(z(n, n), y(n, n))
    do j = 1, n
      do i = 1, n
        z(i, j) = cmplx(mod(4 * (i - 1 + n * (j - 1)), 1000), 0, 8)
      end do
    end do
    do r = 1, reps
      if (op == 'eoshift') then
        y = eoshift(z, 3, dim=dim)
      else
        y = cshift(z, 3, dim=dim)
      end if
      check = check + real(y(mod(r - 1, n) + 1, 1))
      z(mod(r - 1, n) + 1, 1) = z(mod(r - 1, n) + 1, 1) + 1
    end do
  else
    allocate(a(n, n), b(n, n))
    do j = 1, n
      do i = 1, n
        a(i, j) = mod(i - 1 + n * (j - 1), 1000)
      end do
    end do
    do r = 1, reps
      if (op == 'eoshift') then
        b = eoshift(a, 3, dim=dim)
      else
        b = cshift(a, 3, dim=dim)
      end if
      check = check + b(mod(r - 1, n) + 1, 1)
      a(mod(r - 1, n) + 1, 1) = a(mod(r - 1, n) + 1, 1) + 1
    end do
  end if
  print '(G0)', check
end program
